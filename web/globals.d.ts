declare const __CORVANE_BACKEND_URL__: string;
declare const __CORVANE_BACKEND_ANON_KEY__: string;
declare const __CORVANE_VERSION__: string;
