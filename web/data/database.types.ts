// Generated from supabase/migrations by `node supabase/tests/generateTypes.mjs`; do not edit.

export type Json =
  | string
  | number
  | boolean
  | null
  | { [key: string]: Json | undefined }
  | Json[]

export type Database = {
  // Allows to automatically instantiate createClient with right options
  // instead of createClient<Database, { PostgrestVersion: 'XX' }>(URL, KEY)
  __InternalSupabase: {
    PostgrestVersion: "12"
  }
  public: {
    Tables: {
      business_settings: {
        Row: {
          address: string | null
          banking_info: string | null
          business_description: string | null
          business_name: string | null
          created_at: string
          currency_code: string | null
          currency_symbol: string | null
          doc_prefix: string | null
          email: string | null
          fax_number: string | null
          id: string
          logo_data_url: string | null
          logo_url: string | null
          organisation_id: string | null
          payment_reminders: string | null
          pdf_template: string | null
          phone: string | null
          primary_color: string | null
          representative: string | null
          signature_data_url: string | null
          signature_name: string | null
          signature_title: string | null
          tax_number: string | null
          tax_rate: number | null
          terms: string | null
          updated_at: string
          user_id: string
          vat_number: string | null
        }
        Insert: {
          address?: string | null
          banking_info?: string | null
          business_description?: string | null
          business_name?: string | null
          created_at?: string
          currency_code?: string | null
          currency_symbol?: string | null
          doc_prefix?: string | null
          email?: string | null
          fax_number?: string | null
          id?: string
          logo_data_url?: string | null
          logo_url?: string | null
          organisation_id?: string | null
          payment_reminders?: string | null
          pdf_template?: string | null
          phone?: string | null
          primary_color?: string | null
          representative?: string | null
          signature_data_url?: string | null
          signature_name?: string | null
          signature_title?: string | null
          tax_number?: string | null
          tax_rate?: number | null
          terms?: string | null
          updated_at?: string
          user_id?: string
          vat_number?: string | null
        }
        Update: {
          address?: string | null
          banking_info?: string | null
          business_description?: string | null
          business_name?: string | null
          created_at?: string
          currency_code?: string | null
          currency_symbol?: string | null
          doc_prefix?: string | null
          email?: string | null
          fax_number?: string | null
          id?: string
          logo_data_url?: string | null
          logo_url?: string | null
          organisation_id?: string | null
          payment_reminders?: string | null
          pdf_template?: string | null
          phone?: string | null
          primary_color?: string | null
          representative?: string | null
          signature_data_url?: string | null
          signature_name?: string | null
          signature_title?: string | null
          tax_number?: string | null
          tax_rate?: number | null
          terms?: string | null
          updated_at?: string
          user_id?: string
          vat_number?: string | null
        }
        Relationships: []
      }
      clients: {
        Row: {
          address: string | null
          created_at: string
          email: string | null
          id: string
          name: string
          organisation_id: string | null
          phone: string | null
          updated_at: string
          user_id: string
        }
        Insert: {
          address?: string | null
          created_at?: string
          email?: string | null
          id?: string
          name: string
          organisation_id?: string | null
          phone?: string | null
          updated_at?: string
          user_id?: string
        }
        Update: {
          address?: string | null
          created_at?: string
          email?: string | null
          id?: string
          name?: string
          organisation_id?: string | null
          phone?: string | null
          updated_at?: string
          user_id?: string
        }
        Relationships: []
      }
      document_events: {
        Row: {
          action: string
          actor_id: string | null
          created_at: string
          document_id: string
          field: string | null
          id: string
          new_value: string | null
          old_value: string | null
          organisation_id: string | null
          user_id: string
        }
        Insert: {
          action: string
          actor_id?: string | null
          created_at?: string
          document_id: string
          field?: string | null
          id?: string
          new_value?: string | null
          old_value?: string | null
          organisation_id?: string | null
          user_id: string
        }
        Update: {
          action?: string
          actor_id?: string | null
          created_at?: string
          document_id?: string
          field?: string | null
          id?: string
          new_value?: string | null
          old_value?: string | null
          organisation_id?: string | null
          user_id?: string
        }
        Relationships: []
      }
      document_items: {
        Row: {
          created_at: string
          document_id: string
          id: string
          labour_rate: number | null
          name: string | null
          price: number
          quantity: number
          sort_order: number
          unit: string | null
        }
        Insert: {
          created_at?: string
          document_id: string
          id?: string
          labour_rate?: number | null
          name?: string | null
          price?: number
          quantity?: number
          sort_order?: number
          unit?: string | null
        }
        Update: {
          created_at?: string
          document_id?: string
          id?: string
          labour_rate?: number | null
          name?: string | null
          price?: number
          quantity?: number
          sort_order?: number
          unit?: string | null
        }
        Relationships: [
          {
            foreignKeyName: "document_items_document_id_fkey"
            columns: ["document_id"]
            referencedRelation: "documents"
            referencedColumns: ["id"]
          },
        ]
      }
      documents: {
        Row: {
          amount_paid: number | null
          client_address: string | null
          client_id: string | null
          client_name: string | null
          client_phone: string | null
          client_tax_number: string | null
          created_at: string
          currency_code: string | null
          currency_symbol: string
          date: string | null
          discount_amount: number | null
          discount_percent: number | null
          document_number: string | null
          due_date: string | null
          id: string
          issued_at: string | null
          notes: string | null
          organisation_id: string | null
          payment_method: string | null
          payment_status: string | null
          sales_person: string | null
          source_document_id: string | null
          status: string
          subject: string | null
          tax_rate: number | null
          tin_number: string | null
          total: number
          transport_and_food: number | null
          type: string
          updated_at: string
          user_id: string
        }
        Insert: {
          amount_paid?: number | null
          client_address?: string | null
          client_id?: string | null
          client_name?: string | null
          client_phone?: string | null
          client_tax_number?: string | null
          created_at?: string
          currency_code?: string | null
          currency_symbol?: string
          date?: string | null
          discount_amount?: number | null
          discount_percent?: number | null
          document_number?: string | null
          due_date?: string | null
          id?: string
          issued_at?: string | null
          notes?: string | null
          organisation_id?: string | null
          payment_method?: string | null
          payment_status?: string | null
          sales_person?: string | null
          source_document_id?: string | null
          status?: string
          subject?: string | null
          tax_rate?: number | null
          tin_number?: string | null
          total?: number
          transport_and_food?: number | null
          type: string
          updated_at?: string
          user_id?: string
        }
        Update: {
          amount_paid?: number | null
          client_address?: string | null
          client_id?: string | null
          client_name?: string | null
          client_phone?: string | null
          client_tax_number?: string | null
          created_at?: string
          currency_code?: string | null
          currency_symbol?: string
          date?: string | null
          discount_amount?: number | null
          discount_percent?: number | null
          document_number?: string | null
          due_date?: string | null
          id?: string
          issued_at?: string | null
          notes?: string | null
          organisation_id?: string | null
          payment_method?: string | null
          payment_status?: string | null
          sales_person?: string | null
          source_document_id?: string | null
          status?: string
          subject?: string | null
          tax_rate?: number | null
          tin_number?: string | null
          total?: number
          transport_and_food?: number | null
          type?: string
          updated_at?: string
          user_id?: string
        }
        Relationships: [
          {
            foreignKeyName: "documents_client_id_fkey"
            columns: ["client_id"]
            referencedRelation: "clients"
            referencedColumns: ["id"]
          },
        ]
      }
      organisation_members: {
        Row: {
          created_at: string
          id: string
          org_id: string
          role: string
          status: string
          user_id: string
        }
        Insert: {
          created_at?: string
          id?: string
          org_id: string
          role?: string
          status?: string
          user_id: string
        }
        Update: {
          created_at?: string
          id?: string
          org_id?: string
          role?: string
          status?: string
          user_id?: string
        }
        Relationships: [
          {
            foreignKeyName: "organisation_members_org_id_fkey"
            columns: ["org_id"]
            referencedRelation: "organisations"
            referencedColumns: ["id"]
          },
        ]
      }
      organisations: {
        Row: {
          created_at: string
          created_by: string | null
          id: string
          name: string | null
          updated_at: string
        }
        Insert: {
          created_at?: string
          created_by?: string | null
          id?: string
          name?: string | null
          updated_at?: string
        }
        Update: {
          created_at?: string
          created_by?: string | null
          id?: string
          name?: string | null
          updated_at?: string
        }
        Relationships: []
      }
      payments: {
        Row: {
          amount: number
          created_at: string
          date: string
          document_id: string
          id: string
          method: string | null
          reference: string | null
        }
        Insert: {
          amount: number
          created_at?: string
          date?: string
          document_id: string
          id?: string
          method?: string | null
          reference?: string | null
        }
        Update: {
          amount?: number
          created_at?: string
          date?: string
          document_id?: string
          id?: string
          method?: string | null
          reference?: string | null
        }
        Relationships: [
          {
            foreignKeyName: "payments_document_id_fkey"
            columns: ["document_id"]
            referencedRelation: "documents"
            referencedColumns: ["id"]
          },
        ]
      }
      products: {
        Row: {
          created_at: string
          description: string | null
          id: string
          name: string
          organisation_id: string | null
          price: number
          sku: string | null
          stock_qty: number | null
          track_stock: boolean
          unit: string | null
          updated_at: string
          user_id: string
        }
        Insert: {
          created_at?: string
          description?: string | null
          id?: string
          name: string
          organisation_id?: string | null
          price?: number
          sku?: string | null
          stock_qty?: number | null
          track_stock?: boolean
          unit?: string | null
          updated_at?: string
          user_id?: string
        }
        Update: {
          created_at?: string
          description?: string | null
          id?: string
          name?: string
          organisation_id?: string | null
          price?: number
          sku?: string | null
          stock_qty?: number | null
          track_stock?: boolean
          unit?: string | null
          updated_at?: string
          user_id?: string
        }
        Relationships: []
      }
      recurring_schedules: {
        Row: {
          created_at: string
          day_of_month: number | null
          end_after: number | null
          end_on: string | null
          frequency: string
          id: string
          last_made: string | null
          made_count: number
          make_as: string
          next_date: string | null
          organisation_id: string | null
          paused: boolean
          skip_weekends: boolean
          start_date: string
          template_document_id: string
          updated_at: string
          user_id: string
        }
        Insert: {
          created_at?: string
          day_of_month?: number | null
          end_after?: number | null
          end_on?: string | null
          frequency?: string
          id?: string
          last_made?: string | null
          made_count?: number
          make_as?: string
          next_date?: string | null
          organisation_id?: string | null
          paused?: boolean
          skip_weekends?: boolean
          start_date: string
          template_document_id: string
          updated_at?: string
          user_id?: string
        }
        Update: {
          created_at?: string
          day_of_month?: number | null
          end_after?: number | null
          end_on?: string | null
          frequency?: string
          id?: string
          last_made?: string | null
          made_count?: number
          make_as?: string
          next_date?: string | null
          organisation_id?: string | null
          paused?: boolean
          skip_weekends?: boolean
          start_date?: string
          template_document_id?: string
          updated_at?: string
          user_id?: string
        }
        Relationships: []
      }
    }
    Views: {
      [_ in never]: never
    }
    Functions: {
      count_documents: { Args: Record<PropertyKey, never>; Returns: Json }
      document_tallies: { Args: Record<PropertyKey, never>; Returns: Json }
      ensure_organisation: { Args: { p_name?: string }; Returns: string }
      import_backup: { Args: { p_backup: Json }; Returns: Json }
      import_rows: {
        Args: { p_on_duplicate: string; p_rows: Json; p_table: string }
        Returns: Json
      }
      issue_document: {
        Args: { p_id: string; p_number_prefix?: string }
        Returns: Json
      }
      make_recurring_invoices: {
        Args: { p_number_prefix?: string; p_runs: Json }
        Returns: Json
      }
      next_document_number: {
        Args: { doc_prefix?: string; doc_type: string }
        Returns: string
      }
      next_document_number_org: {
        Args: { doc_prefix?: string; doc_type: string }
        Returns: string
      }
      record_reminder: {
        Args: { p_channel: string; p_document_id: string; p_stage: string }
        Returns: Json
      }
      report_figures: {
        Args: {
          p_currency: string
          p_end: string
          p_start: string
          p_today: string
        }
        Returns: Json
      }
      save_document: {
        Args: { p_document: Json; p_items?: Json; p_number_prefix?: string }
        Returns: Json
      }
    }
    Enums: {
      [_ in never]: never
    }
    CompositeTypes: {
      [_ in never]: never
    }
  }
}

type DatabaseWithoutInternals = Omit<Database, "__InternalSupabase">

type DefaultSchema = DatabaseWithoutInternals[Extract<keyof Database, "public">]

export type Tables<
  DefaultSchemaTableNameOrOptions extends
    | keyof (DefaultSchema["Tables"] & DefaultSchema["Views"])
    | { schema: keyof DatabaseWithoutInternals },
  TableName extends (DefaultSchemaTableNameOrOptions extends {
    schema: keyof DatabaseWithoutInternals
  }
    ? keyof (DatabaseWithoutInternals[DefaultSchemaTableNameOrOptions["schema"]]["Tables"] &
        DatabaseWithoutInternals[DefaultSchemaTableNameOrOptions["schema"]]["Views"])
    : never) = never,
> = DefaultSchemaTableNameOrOptions extends {
  schema: keyof DatabaseWithoutInternals
}
  ? (DatabaseWithoutInternals[DefaultSchemaTableNameOrOptions["schema"]]["Tables"] &
      DatabaseWithoutInternals[DefaultSchemaTableNameOrOptions["schema"]]["Views"])[TableName] extends {
      Row: infer R
    }
    ? R
    : never
  : DefaultSchemaTableNameOrOptions extends keyof (DefaultSchema["Tables"] &
        DefaultSchema["Views"])
    ? (DefaultSchema["Tables"] &
        DefaultSchema["Views"])[DefaultSchemaTableNameOrOptions] extends {
        Row: infer R
      }
      ? R
      : never
    : never

export type TablesInsert<
  DefaultSchemaTableNameOrOptions extends
    | keyof DefaultSchema["Tables"]
    | { schema: keyof DatabaseWithoutInternals },
  TableName extends (DefaultSchemaTableNameOrOptions extends {
    schema: keyof DatabaseWithoutInternals
  }
    ? keyof DatabaseWithoutInternals[DefaultSchemaTableNameOrOptions["schema"]]["Tables"]
    : never) = never,
> = DefaultSchemaTableNameOrOptions extends {
  schema: keyof DatabaseWithoutInternals
}
  ? DatabaseWithoutInternals[DefaultSchemaTableNameOrOptions["schema"]]["Tables"][TableName] extends {
      Insert: infer I
    }
    ? I
    : never
  : DefaultSchemaTableNameOrOptions extends keyof DefaultSchema["Tables"]
    ? DefaultSchema["Tables"][DefaultSchemaTableNameOrOptions] extends {
        Insert: infer I
      }
      ? I
      : never
    : never

export type TablesUpdate<
  DefaultSchemaTableNameOrOptions extends
    | keyof DefaultSchema["Tables"]
    | { schema: keyof DatabaseWithoutInternals },
  TableName extends (DefaultSchemaTableNameOrOptions extends {
    schema: keyof DatabaseWithoutInternals
  }
    ? keyof DatabaseWithoutInternals[DefaultSchemaTableNameOrOptions["schema"]]["Tables"]
    : never) = never,
> = DefaultSchemaTableNameOrOptions extends {
  schema: keyof DatabaseWithoutInternals
}
  ? DatabaseWithoutInternals[DefaultSchemaTableNameOrOptions["schema"]]["Tables"][TableName] extends {
      Update: infer U
    }
    ? U
    : never
  : DefaultSchemaTableNameOrOptions extends keyof DefaultSchema["Tables"]
    ? DefaultSchema["Tables"][DefaultSchemaTableNameOrOptions] extends {
        Update: infer U
      }
      ? U
      : never
    : never

export type Enums<
  DefaultSchemaEnumNameOrOptions extends
    | keyof DefaultSchema["Enums"]
    | { schema: keyof DatabaseWithoutInternals },
  EnumName extends (DefaultSchemaEnumNameOrOptions extends {
    schema: keyof DatabaseWithoutInternals
  }
    ? keyof DatabaseWithoutInternals[DefaultSchemaEnumNameOrOptions["schema"]]["Enums"]
    : never) = never,
> = DefaultSchemaEnumNameOrOptions extends {
  schema: keyof DatabaseWithoutInternals
}
  ? DatabaseWithoutInternals[DefaultSchemaEnumNameOrOptions["schema"]]["Enums"][EnumName]
  : DefaultSchemaEnumNameOrOptions extends keyof DefaultSchema["Enums"]
    ? DefaultSchema["Enums"][DefaultSchemaEnumNameOrOptions]
    : never

export type CompositeTypes<
  PublicCompositeTypeNameOrOptions extends
    | keyof DefaultSchema["CompositeTypes"]
    | { schema: keyof DatabaseWithoutInternals },
  CompositeTypeName extends (PublicCompositeTypeNameOrOptions extends {
    schema: keyof DatabaseWithoutInternals
  }
    ? keyof DatabaseWithoutInternals[PublicCompositeTypeNameOrOptions["schema"]]["CompositeTypes"]
    : never) = never,
> = PublicCompositeTypeNameOrOptions extends {
  schema: keyof DatabaseWithoutInternals
}
  ? DatabaseWithoutInternals[PublicCompositeTypeNameOrOptions["schema"]]["CompositeTypes"][CompositeTypeName]
  : PublicCompositeTypeNameOrOptions extends keyof DefaultSchema["CompositeTypes"]
    ? DefaultSchema["CompositeTypes"][PublicCompositeTypeNameOrOptions]
    : never

export const Constants = {
  public: {
    Enums: {},
  },
} as const
